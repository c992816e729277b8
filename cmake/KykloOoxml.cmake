# Office templates are kept in the sources as unpacked OOXML folders (readable,
# diffable XML) and zipped at build time.
#
#   kyklo_ooxml_template(<target> SOURCE <folder> OUTPUT <file> [DESTINATION <stage folder>])
#     Zips <folder> into <file> (a .dotx, .docx or .xlsx) whenever a file in it
#     changes; with DESTINATION the result is installed into the suite tree.

function(kyklo_ooxml_template target)
  cmake_parse_arguments(K "" "SOURCE;OUTPUT;DESTINATION" "" ${ARGN})
  get_filename_component(_src "${K_SOURCE}" ABSOLUTE)
  get_filename_component(_out "${K_OUTPUT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${_src}/*" "${_src}/.*")
  add_custom_command(OUTPUT "${_out}"
    COMMAND kyklo_ooxmlpack "${_src}" "${_out}"
    DEPENDS kyklo_ooxmlpack ${_files}
    COMMENT "Template ${_out}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${_out}")
  if(K_DESTINATION)
    install(FILES "${_out}" DESTINATION "${K_DESTINATION}")
  endif()
endfunction()
