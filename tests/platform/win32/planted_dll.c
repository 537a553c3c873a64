/* A library that must never be loaded from beside the program. */
__declspec(dllexport) int clockshift_planted(void) { return 1; }
