#pragma once

// Several builds of a hot loop, one per instruction set, chosen for the processor when the program
// is loaded. Only executables that can pick a function at load time (ELF's indirect functions)
// get them; elsewhere the loop is built once for the baseline processor.
#if defined(__ELF__)
#define MORVANE_CPU_CLONES __attribute__((target_clones("avx2", "ssse3", "default")))
#else
#define MORVANE_CPU_CLONES
#endif
