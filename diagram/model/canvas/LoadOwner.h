// LoadOwner: the one owner of everything a read of a diagram or a paste
// makes, from the start of the read until the whole of it has succeeded.
//
// While the outermost owner of an archive lives, the archive keeps every
// object it makes, read whole or in part, and no reader frees any: not a
// group, a block or an inner diagram on its way out of a failed read, nor
// the archive itself. Commit ends the owner's part once the read succeeded:
// the objects belong to whoever took them (a diagram, its blocks and groups,
// the caller of a paste, the document's load failures). A read that fails
// ends with Discard, after every reader has returned: each object made lets
// go of the others first (its diagram, group and tree nodes, a block's texts,
// ports, description and the contents of its inner diagram, a port's block,
// partner, texts and wires, a wire's ports, a group's members, an OLE
// object's item), the diagram whose contents the read replaced forgets them,
// the document forgets those it noted as load failures, and then each object
// is freed exactly once. The fonts that the store of fonts read took over
// stay the store's.
//
// An owner made while another owns the archive's objects (the read of an
// inner diagram inside a document's) does nothing: the outer one decides.
// A block read on its own, outside any diagram's load, owns what its read
// makes in the same way: the block itself is the archive's, which frees it
// when its read fails, once the owner has made it let go of the rest.
#pragma once

#include <cstddef>

class CArchive;
class CDiagram;
class CObject;

class LoadOwner {
 public:
  // `into` is the diagram whose contents the read replaces, which forgets
  // them all when it fails, or null when the objects read join no diagram's
  // lists before the read succeeds (a paste). `host` is the object whose
  // read this is, made before the owner: it lets go of the rest too.
  LoadOwner(CArchive& ar, CDiagram* into, CObject* host = nullptr);
  // A read that neither committed nor discarded (an exception on its way
  // out) is discarded.
  ~LoadOwner();
  LoadOwner(const LoadOwner&) = delete;
  LoadOwner& operator=(const LoadOwner&) = delete;

  // The read succeeded: the objects are their holders'.
  void Commit();
  // The read failed and every reader has returned: frees what it made.
  void Discard();

 private:
  // Makes a made object drop its pointers to the others, touching nothing
  // that it does not own.
  static void ForgetLinks(CObject* made);

  CArchive& ar_;
  CDiagram* into_;
  CObject* host_;
  std::size_t mark_;
  // False for an owner made inside another's read, and once ended.
  bool owning_;
};
