# Writes the dynamic list of a program that hosts a module: every symbol in the module's dynamic
# symbol table, defined or not, so that the program exports exactly the symbols the module may
# bind to. What the module takes from the program resolves there, and a definition both carry
# (an inline function's static, a template's static member, a type's identity) binds to the
# program's copy, so that there is one of each.
#
# Run as a script: cmake -DNM=<nm> -DMODULE=<module file> -DOUTPUT=<list file> -P ModuleImports.cmake

execute_process(COMMAND "${NM}" --dynamic --format=posix "${MODULE}"
  OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} could not read ${MODULE}")
endif()

string(REPLACE "\n" ";" lines "${table}")
set(names)
foreach(line IN LISTS lines)
  # "name type [value size]"; a name bound to a library's symbol version ("name@Qt_6") is that
  # library's, never the program's.
  string(REGEX MATCH "^[^ @]+" name "${line}")
  if(name AND NOT line MATCHES "^[^ ]*@")
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(body "")
foreach(name IN LISTS names)
  string(APPEND body "  \"${name}\";\n")
endforeach()
# Rewritten only when it changes, so that an unchanged module does not relink its hosts.
file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "{\n${body}};\n" @ONLY)
