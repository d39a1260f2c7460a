// The Codec of the native programs: Debian's zlib, at its default level.
#pragma once

#include "codec.h"

namespace vmx {

const Codec& ZlibCodec();

} // namespace vmx
