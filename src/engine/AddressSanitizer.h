#pragma once
// PONDLET_ADDRESS_SANITIZER is 1 in a build with the address sanitizer, else 0: pools that keep
// memory for reuse step aside or poison what they keep, so the sanitizer still sees each use.
// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define PONDLET_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PONDLET_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PONDLET_ADDRESS_SANITIZER
#define PONDLET_ADDRESS_SANITIZER 0
#endif
