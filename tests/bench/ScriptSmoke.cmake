# Runs the script benchmark on small sizes: every program must print a row, and where Lua is
# there, its time and ratio; the two languages' results must agree (the program's exit code).
execute_process(COMMAND ${PROGRAM} --runs 1 --percent 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench_script ended with ${rc}")
endif()
foreach(program loop_sum fibonacci host_object string_build nbody sieve quicksort closures split_join)
  if(NOT out MATCHES "\n${program} +[0-9]+ +[0-9.]+ +[0-9.]+ +[0-9.]+x")
    message(FATAL_ERROR "no row with a ratio to Lua for ${program}")
  endif()
endforeach()
