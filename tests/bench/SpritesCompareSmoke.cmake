# Runs the sprite program's side-by-side comparison briefly and checks that it prints the
# engine's frame beside the raw GL limit's (and SDL2's renderer's, or why it was left out).
execute_process(COMMAND ${PROGRAM} --entities 200 --frames 4 --sprite 4x4 --compare
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench_sprites --compare ended with ${rc}")
endif()
if(NOT out MATCHES "compare N=200 sprite=4x4 textures=1 frames=4 frame_ms \\(median, mean\\): engine [0-9.]+ [0-9.]+  raw_gl_limit [0-9.]+ [0-9.]+ ")
  message(FATAL_ERROR "no comparison line for the run")
endif()
if(NOT out MATCHES "gl_draws/frame engine 1-1 raw_gl_limit 1-1 ")
  message(FATAL_ERROR "both sides must draw one texture's quads in one GL draw every frame")
endif()
if(NOT out MATCHES "engine/limit=[0-9.]+")
  message(FATAL_ERROR "the comparison line has no ratio to the limit")
endif()
