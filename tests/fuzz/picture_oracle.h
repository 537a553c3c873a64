#pragma once

// An independent judge for edit pictures, worked out from the picture alone.

#include <string>

// Whether the text of Picture for the whole number Value (|Value| < 10^15) must read back as
// Value: the digit places the digits fill, and where the one floating minus of a negative value
// lands.
bool HasRoom(const std::string& Picture, double Value);
