# velko_add_soap_bindings(<target> FILES <Module>.contract... [REGISTER_ALL])
#
# Runs soapgen on each contract description, adds the generated <Module>.cpp/.h (in the build
# directory, never committed) to <target>, and links the SOAP runtime. REGISTER_ALL also
# generates SoapBindings.h with registerAllSoapBindings(), which registers the modules in the
# order of FILES.
function(velko_add_soap_bindings target)
  cmake_parse_arguments(ARG "REGISTER_ALL" "" "FILES" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/soapgen)
  set(modules)
  foreach(contract ${ARG_FILES})
    get_filename_component(module ${contract} NAME_WE)
    get_filename_component(path ${contract} ABSOLUTE)
    add_custom_command(
      OUTPUT ${out}/${module}.cpp ${out}/${module}.h
      COMMAND soapgen module ${path} ${out} ${out}/${module}.d
      DEPENDS soapgen ${path}
      DEPFILE ${out}/${module}.d
      COMMENT "soapgen ${module}"
      VERBATIM)
    target_sources(${target} PRIVATE ${out}/${module}.cpp ${out}/${module}.h)
    list(APPEND modules ${module})
  endforeach()
  if(ARG_REGISTER_ALL)
    add_custom_command(
      OUTPUT ${out}/SoapBindings.cpp ${out}/SoapBindings.h
      COMMAND soapgen all ${out} ${modules}
      DEPENDS soapgen
      COMMENT "soapgen registerAllSoapBindings"
      VERBATIM)
    target_sources(${target} PRIVATE ${out}/SoapBindings.cpp ${out}/SoapBindings.h)
  endif()
  target_include_directories(${target} PUBLIC ${out})
  target_link_libraries(${target} PUBLIC velko_soap_runtime)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF POSITION_INDEPENDENT_CODE ON)
endfunction()
