# What makes the qrodk target a DLL that imports nothing and exports undecorated names.
target_sources(qrodk PRIVATE src/frame/dll_start.cpp)
set_target_properties(qrodk PROPERTIES PREFIX "" RUNTIME_OUTPUT_NAME qrodkw7-7.0)
set(CMAKE_CXX_STANDARD_LIBRARIES -lgcc)  # for the stack probe
target_link_options(qrodk PRIVATE -nostdlib -s LINKER:--kill-at,--entry=_DllStart@12,--no-insert-timestamp)

# -msseregparm keeps floats and doubles off the x87 stack when they pass between our own functions: a trip
# through it would make a signalling NaN quiet, and raise x87 flags.
target_compile_options(kernels PUBLIC -msseregparm -fno-asynchronous-unwind-tables)

# The linker's own import library has undecorated symbols, which no __stdcall caller refers to. This one maps
# the decorated symbols to the undecorated exports.
add_custom_command(
  TARGET qrodk POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm $<TARGET_LINKER_FILE:qrodk>
  COMMAND ${CMAKE_DLLTOOL} --kill-at --dllname $<TARGET_FILE_NAME:qrodk> --output-lib $<TARGET_LINKER_FILE:qrodk>
          "$<FILTER:$<TARGET_OBJECTS:kernels>,INCLUDE,/src/frame/>"
  COMMAND_EXPAND_LISTS)
