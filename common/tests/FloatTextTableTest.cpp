// ParseFloatText and FormatFloatText against a table of expected results that
// MPFR made on Linux (MakeFloatTextTable.cpp, which describes the lines). The
// table's file is named by the environment variable FLOAT_TEXT_TABLE, so that the
// same test runs on Windows with the table the Linux build wrote.

#include "ExtendedBits.h"
#include "FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    return fields;
}

// "3fff8000000000000000" is 1: sign and exponent, then the significand.
long double FromHex(const std::string& hex)
{
    const std::uint64_t significand = std::stoull(hex.substr(4, 16), nullptr, 16);
    const auto signAndExponent = std::uint16_t(std::stoul(hex.substr(0, 4), nullptr, 16));
    return FromBits({significand, signAndExponent});
}

std::string ToHex(long double x)
{
    const ExtendedBits bits = BitsOf(x);
    char text[24];
    std::snprintf(text, sizeof text, "%04x%016llx", unsigned(bits.signAndExponent), (unsigned long long)bits.significand);
    return text;
}

std::string Shortened(const std::string& text)
{
    return text.size() <= 80 ? text : text.substr(0, 40) + "...(" + std::to_string(text.size()) + " characters)";
}

std::string WithComma(std::string text)
{
    for (char& c : text) {
        if (c == '.')
            c = ',';
    }
    return text;
}

TEST(FloatTextTable, AllCasesAsMpfrMadeThem)
{
    const char* path = std::getenv("FLOAT_TEXT_TABLE");
    ASSERT_NE(path, nullptr) << "FLOAT_TEXT_TABLE names no table";
    std::ifstream table(path, std::ios::binary);
    ASSERT_TRUE(table) << "cannot read " << path;

    long parses = 0, formats = 0, mismatches = 0;
    auto mismatch = [&](const std::string& report) {
        if (++mismatches <= 20)
            ADD_FAILURE() << report;
    };
    for (std::string line; std::getline(table, line);) {
        const std::vector<std::string> f = Fields(line);
        if (f.size() == 3 && f[0] == "P") {
            ++parses;
            const std::string& text = f[1];
            for (const auto& [written, separator] : {std::pair{text, '.'}, std::pair{WithComma(text), ','}}) {
                const std::optional<Extended> value = TryParseFloatText(written, separator);
                const std::string got = value ? ToHex(value->Value()) : "overflow";
                if (got != f[2])
                    mismatch("'" + Shortened(written) + "': parsed " + got + ", expected " + f[2]);
            }
        } else if (f.size() == 4 && f[0] == "F") {
            ++formats;
            const long double x = FromHex(f[1]);
            const DecimalNumber expected{std::signbit(x), f[2], std::stoi(f[3])};
            const DecimalNumber got = RoundToDecimal(x);
            if (!(got == expected))
                mismatch(f[1] + ": digits " + got.digits + " E" + std::to_string(got.exponent) + ", expected " +
                         expected.digits + " E" + std::to_string(expected.exponent));
            if (FormatFloatText(x, ',') != WriteDecimal(expected, ','))
                mismatch(f[1] + ": shown " + FormatFloatText(x, ',') + ", expected " + WriteDecimal(expected, ','));
        } else {
            mismatch("a line that is no case: " + Shortened(line));
        }
    }
    std::cout << parses << " texts (each with '.' and ','), " << formats << " values, " << mismatches
              << " mismatches\n";
    EXPECT_GT(parses, 0);
    EXPECT_GT(formats, 0);
    EXPECT_EQ(mismatches, 0);
}

} // namespace
