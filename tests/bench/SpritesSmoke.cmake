# Runs the sprite program on a small scene and on one of more quads than one indexed draw
# reaches, and checks their report lines: one draw command a frame, drawn as one GL draw per
# span of the index buffer in every frame, and no allocation by the engine in steady state.
execute_process(COMMAND ${PROGRAM} --entities 500,20000 --frames 5
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bench_sprites ended with ${rc}")
endif()
if(NOT out MATCHES "sprites N=500 frames=5 textures=1 ")
  message(FATAL_ERROR "no report line for the run of 500")
endif()
if(NOT out MATCHES "N=500 [^\n]* draws/frame=1\\.0 gl_draws/frame min=1 max=1 triangles/frame=1000 ")
  message(FATAL_ERROR "one texture must be one draw call of 1000 triangles per frame")
endif()
if(NOT out MATCHES "N=20000 [^\n]* draws/frame=1\\.0 gl_draws/frame min=2 max=2 triangles/frame=40000 ")
  message(FATAL_ERROR "20000 quads of one texture must be one command drawn in two GL draws every frame")
endif()
if(NOT out MATCHES "engine_cpu_ns/sprite=[0-9.]+ engine_heap_bytes/sprite=[0-9]+ ")
  message(FATAL_ERROR "the report has no engine CPU or heap per sprite")
endif()
if(out MATCHES "allocs/frame: total=[0-9]+ engine=[1-9]" OR out MATCHES "allocs_measured: total=[0-9]+ engine=[1-9]")
  message(FATAL_ERROR "the engine's update or render allocated in steady state")
endif()
