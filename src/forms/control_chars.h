#pragma once

// The control characters that keys produce, as a Windows edit receives them (WM_CHAR): Ctrl with
// a letter gives the letter's place in the alphabet, Ctrl+A 1 to Ctrl+Z 26.
inline constexpr char kCtrlA = 1;  // select all
inline constexpr char kCtrlC = 3;  // copy
inline constexpr char kCtrlV = 22; // paste
inline constexpr char kCtrlX = 24; // cut
inline constexpr char kCtrlZ = 26;
inline constexpr char kCtrlBackslash = 0x1C;
inline constexpr char kCtrlBracketRight = 0x1D;
inline constexpr char kBackspaceChar = 0x08;
inline constexpr char kCtrlReturnChar = 0x0A;
inline constexpr char kReturnChar = 0x0D;
inline constexpr char kEscapeChar = 0x1B; // Ctrl+[ as well
inline constexpr char kCtrlBackspaceChar = 0x7F;
