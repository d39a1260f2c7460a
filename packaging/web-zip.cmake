# Makes the web page's package: a zip of the built site (tools/web.sh writes
# it into build-web/site/), its files at the zip's root, ready to unpack into
# any static host's folder. Run as a script:
#   cmake -DSITE=build-web/site -DOUTPUT=velmorandix-VERSION-web.zip -P web-zip.cmake
if(NOT SITE OR NOT OUTPUT)
    message(FATAL_ERROR "web-zip.cmake needs -DSITE=<the site's folder> and -DOUTPUT=<the zip>")
endif()
if(NOT EXISTS ${SITE}/index.html)
    message(FATAL_ERROR "${SITE} holds no site: build it first with tools/web.sh")
endif()
file(GLOB_RECURSE _files RELATIVE ${SITE} LIST_DIRECTORIES false ${SITE}/*)
list(SORT _files)
get_filename_component(_output ${OUTPUT} ABSOLUTE)
file(REMOVE ${_output})
# Every entry dated as the release, so that the same site makes the same zip.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${_output} --format=zip --mtime=${MTIME} -- ${_files}
    WORKING_DIRECTORY ${SITE} RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "could not write ${_output}")
endif()
list(LENGTH _files _count)
message(STATUS "Wrote ${_output} (${_count} files of ${SITE})")
