# Runs one fuzz target for `seconds` on a fresh copy of its seed corpus, the copy taking
# whatever the run finds. A crash, a leak, a sanitizer report or a failed check fails the
# test; the input that did it is kept in `artifacts`.
#   cmake -Dfuzzer=BIN -Dseeds=DIR -Dcorpus=DIR -Dartifacts=DIR -Dseconds=N -P RunFuzzer.cmake
file(REMOVE_RECURSE "${corpus}")
file(COPY "${seeds}/" DESTINATION "${corpus}")
file(MAKE_DIRECTORY "${artifacts}")
execute_process(
    COMMAND "${fuzzer}" -max_total_time=${seconds} -max_len=4096 -timeout=30
            -print_final_stats=1 -artifact_prefix=${artifacts}/ "${corpus}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${fuzzer} failed (${status}); its input is in ${artifacts}")
endif()
