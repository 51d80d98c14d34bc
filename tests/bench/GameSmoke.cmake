# Plays the real game from "Start Game" with the playthrough's route for its first 240 frames,
# with each of the level's objects placed ten times, and checks the report line: frames drawn,
# their draw calls, and that the steady frames of that crowded level allocate nothing (the
# median of their allocations is 0). The whole route as is runs in the playthrough test, which
# checks its steady frames the same way.
execute_process(COMMAND ${PROGRAM} --frames 240 --script ${SCRIPT} --stress
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench_game --stress ended with ${rc}")
endif()
if(NOT out MATCHES "stress: [1-9][0-9]* objects of the authored level placed 10 times each")
  message(FATAL_ERROR "the stress run did not multiply the level's objects")
endif()
if(NOT out MATCHES "game_stress frames=180 update_ms mean=[0-9.]+ median=[0-9.]+ p99=[0-9.]+ render_ms mean=[0-9.]+ median=[0-9.]+ p99=[0-9.]+ draws/frame mean=[1-9]")
  message(FATAL_ERROR "no report line of drawn game frames for bench_game --stress")
endif()
if(NOT out MATCHES "steady_frames=[1-9][0-9]* steady_allocs/frame median=0 ")
  message(FATAL_ERROR "the steady frames of bench_game --stress allocate")
endif()
