#pragma once
// The decoders of the system's imaging component, as the system lists them: their
// names and the file types they declare. Read from the registry by the component, so
// no decoder is loaded to list it.

#include <vector>

#include "exhibit/system_formats.h"

// Every decoder the component has; none when it cannot be asked.
std::vector<vistelo::CodecListing> listSystemDecoders();
