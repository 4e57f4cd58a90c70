#pragma once
// One fuzz target per parser of the game. A target is written once:
//
//   PONDLET_FUZZ_TARGET(records) { ... use data, size ...; return 0; }
//
// In the fuzz build (-DPONDLET_FUZZ=ON, clang) each file becomes its own libFuzzer program
// (LLVMFuzzerTestOneInput); in the test build the same body is registered under its name, so
// that tests/fuzz/FuzzReplayTest.cpp replays every kept corpus and regression input through the
// very same entry point under GCC and its sanitizers too.
//
// Every input runs through fuzz::RunInput: the engine is reset before and after it (as the
// tests do), and the data folder and asset folder are a scratch copy, never the player's.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

using Entry = void (*)(std::string_view input);

/// Runs one input of `entry` in a clean process state and puts the state back afterwards.
int RunInput(Entry entry, const std::uint8_t* data, std::size_t size);

/// Process set-up of a fuzz program (layers, quiet log, scratch folders); idempotent.
void InitProcess();

/// A target known to the replay test.
struct Registration {
    Registration(const char* name, Entry entry);
};

/// The registered targets, by name (test build).
Entry Find(const std::string& name);

}  // namespace fuzz

#ifdef PONDLET_FUZZ_MAIN
#define PONDLET_FUZZ_EXPORT(name)                                                       \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                \
        ::fuzz::InitProcess();                                                          \
        return 0;                                                                       \
    }                                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        return ::fuzz::RunInput(&FuzzOne_##name, data, size);                           \
    }
#else
#define PONDLET_FUZZ_EXPORT(name) \
    static const ::fuzz::Registration kFuzzRegistration_##name{#name, &FuzzOne_##name};
#endif

#define PONDLET_FUZZ_TARGET(name)                 \
    static void FuzzOne_##name(std::string_view); \
    PONDLET_FUZZ_EXPORT(name)                     \
    static void FuzzOne_##name(std::string_view input)
