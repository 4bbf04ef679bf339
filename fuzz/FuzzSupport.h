#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Fuzzer input as text: the bytes as UTF-8 (invalid sequences become replacement characters,
// which is how such names reach the program's texts too).
inline QString fuzzText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A property that does not hold is a finding: report it and stop, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);           \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
