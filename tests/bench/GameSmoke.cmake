# Plays the real game from "Start Game" with the playthrough's route: the whole route as is, and
# its first 240 frames with the level's objects multiplied, and checks each run's report line.
# The typical steady frame (no entity made or removed around it) must allocate nothing over the
# whole route: the median of those frames' allocations is 0. Frames that make entities, load a
# picture, lay out a changed text or grow a pool allocate.
foreach(variant "" "--stress")
  if(variant STREQUAL "")
    set(frames 1200)
    set(drawn 1140)
  else()
    set(frames 240)
    set(drawn 180)
  endif()
  execute_process(COMMAND ${PROGRAM} --frames ${frames} --script ${SCRIPT} ${variant}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bench_game ${variant} ended with ${rc}")
  endif()
  if(NOT out MATCHES "game(_stress)? frames=${drawn} update_ms mean=[0-9.]+ median=[0-9.]+ p99=[0-9.]+ render_ms mean=[0-9.]+ median=[0-9.]+ p99=[0-9.]+ draws/frame mean=[1-9]")
    message(FATAL_ERROR "no report line of drawn game frames for bench_game ${variant}")
  endif()
  if(NOT out MATCHES "steady_frames=[1-9][0-9]* steady_allocs/frame median=0 ")
    message(FATAL_ERROR "the steady frames of bench_game ${variant} allocate")
  endif()
endforeach()
if(NOT out MATCHES "stress: [1-9][0-9]* objects of the authored level placed 10 times each")
  message(FATAL_ERROR "the stress run did not multiply the level's objects")
endif()
