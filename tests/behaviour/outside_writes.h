#pragma once

// Texts that reach Ky_Milli (picture "-999", MaxLength 4) from outside its keys and clipboard:
// a screen reader's client, another program. Each backend's test writes them through its own
// channel; the paste rule decides them all, as it decides the clipboard's text.

// Refused with a beep, the field unchanged: longer than the field and more than it can show,
// a letter inside, the largest number of five digits.
inline const char* const kRefusedWrites[] = {"12345", "1a2345", "99999"};
