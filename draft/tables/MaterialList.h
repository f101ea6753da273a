// The material choices of the table dialogs' material column: the first
// field (up to a tab or comma, trimmed) of each entry of the system file
// "Table\Material.Tab", in file order, empty ones left out.
#pragma once

class CComboBox;

// Fills `box` with the materials (what it held goes) and selects the first.
void FillMaterialList(CComboBox& box);
