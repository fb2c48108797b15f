# The linked module in two (cmake -P): SITE/zebdisk.wasm keeps the functions LIST names, the rest
# goes to SITE/zebdisk.deferred.wasm, with the data read only after the welcome screen (moved by
# LATER_DATA, tools/later_data.js). The linker's whole module with names (SITE/zebdisk.wasm.orig,
# new with every link) is kept as NAMED, and without the names as WHOLE.
if(EXISTS ${SITE}/zebdisk.wasm.orig)
  file(RENAME ${SITE}/zebdisk.wasm.orig ${NAMED})
elseif(NOT EXISTS ${NAMED})
  message(FATAL_ERROR "neither ${SITE}/zebdisk.wasm.orig nor ${NAMED}: link zebdisk again")
endif()
execute_process(
  COMMAND wasm-split --enable-mutable-globals --export-prefix=% --keep-funcs=@${LIST} --quiet ${NAMED}
          -o1 ${SITE}/zebdisk.wasm -o2 ${SITE}/zebdisk.deferred.wasm
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND node ${LATER_DATA} ${SITE}/zebdisk.wasm ${SITE}/zebdisk.deferred.wasm COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND wasm-opt --enable-mutable-globals --strip-debug ${NAMED} -o ${WHOLE} COMMAND_ERROR_IS_FATAL ANY)
