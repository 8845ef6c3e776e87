# Desktop grabs through the real X11 services, side by side (run by bench/compare-grabs).
add_executable(bench_grab ${CMAKE_CURRENT_LIST_DIR}/GrabBench.cpp)
target_link_libraries(bench_grab PRIVATE morvane_capture morvane_x11 benchmark::benchmark_main)
