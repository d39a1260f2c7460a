# Fails when a translation file is not complete: run lupdate over the sources
# into a copy of each .ts file, which must come out unchanged (no text that
# the sources have and the file lacks, none that the file has and the sources
# dropped) and hold no translation marked unfinished.
#   cmake -DLUPDATE=... -DSOURCES=dir;... -DTS_FILES=a.ts;... -DWORK=dir -P CheckTranslations.cmake
foreach(var LUPDATE SOURCES TS_FILES WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failed FALSE)
foreach(ts IN LISTS TS_FILES)
    get_filename_component(name "${ts}" NAME)
    set(copy "${WORK}/${name}")
    configure_file("${ts}" "${copy}" COPYONLY)
    execute_process(COMMAND "${LUPDATE}" ${SOURCES} -locations none -ts "${copy}"
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT rc EQUAL 0)
        message(SEND_ERROR "${name}: lupdate failed (${rc}):\n${out}")
        set(failed TRUE)
        continue()
    endif()
    file(READ "${ts}" before)
    file(READ "${copy}" after)
    if(NOT before STREQUAL after)
        execute_process(COMMAND diff -u "${ts}" "${copy}" OUTPUT_VARIABLE diff)
        message(SEND_ERROR "${name} is not up to date with the sources (lupdate: ${out}); "
            "run `cmake --build build --target update_translations` and translate what is new:\n${diff}")
        set(failed TRUE)
    endif()
    # A text told apart by its disambiguation has that between its source and translation.
    string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*(<comment>[^<]*</comment>[ \t\r\n]*)?<translation type=\"unfinished\""
        unfinished "${after}")
    list(LENGTH unfinished count)
    if(count GREATER 0)
        string(REGEX REPLACE "[ \t\r\n]*<translation type=\"unfinished\"" "" unfinished "${unfinished}")
        message(SEND_ERROR "${name}: ${count} translation(s) unfinished: ${unfinished}")
        set(failed TRUE)
    endif()
    message(STATUS "${name}: ${out}")
endforeach()
if(failed)
    message(FATAL_ERROR "The translations are not complete.")
endif()
