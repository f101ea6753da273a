# The ODBC set-up of the data source "Qelvo", written as two files:
# odbcinst.ini (the SQLite ODBC driver) and odbc.ini (the data source: its
# folder of dBase tables, the driver's scratch database in that folder, and
# the project's SQLite extension, which the driver loads into every
# connection). Read when the build is configured (the build's own set-up,
# ScrivelOdbc.cmake) and when it is installed (the installed one, and the
# installed command that writes it again for the prefix it lies in,
# ScrivelInstall.cmake).

# The texts of the two files, into the variables `odbcinst_var` and
# `odbc_var`.
function(scrivel_odbc_ini_texts driver extension folder odbcinst_var odbc_var)
  set(${odbcinst_var} "[Scrivel SQLite3]\nDescription=SQLite 3 ODBC driver\nDriver=${driver}\n" PARENT_SCOPE)
  string(CONCAT _odbc
    "[Qelvo]\nDescription=dBase tables of the drafting library\nDriver=Scrivel SQLite3\n"
    "Database=${folder}/qelvo-scratch.sqlite3\nDefaultDir=${folder}\n"
    "LoadExt=${extension}\nTimeout=100000\nSyncPragma=off\nJournalMode=WAL\n")
  set(${odbc_var} "${_odbc}" PARENT_SCOPE)
endfunction()

# Writes the two files. `config_dir` receives them and `folder` is made;
# `staging` is put before both where they are written (DESTDIR at install
# time) but not into the files, which name the paths the programs will see.
function(scrivel_write_odbc_ini staging config_dir driver extension folder)
  scrivel_odbc_ini_texts("${driver}" "${extension}" "${folder}" _odbcinst _odbc)
  file(MAKE_DIRECTORY ${staging}${config_dir} ${staging}${folder})
  file(WRITE ${staging}${config_dir}/odbcinst.ini "${_odbcinst}")
  file(WRITE ${staging}${config_dir}/odbc.ini "${_odbc}")
endfunction()
