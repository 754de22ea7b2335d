#pragma once
// A class identifier (GUID) as the OLE layer stores it: 16 bytes in the order they
// lie on disk. The text form puts the first three groups in little-endian order:
//
//     {00000300-0000-0000-C000-000000000046}
//     bytes 00 03 00 00  00 00  00 00  C0 00  00 00 00 00 00 46

#include <array>
#include <cstdint>
#include <string>

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    // Parses the text form with braces; throws std::invalid_argument otherwise.
    static Guid FromText(const std::string& text);
    std::string ToText() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

// The classes the OLE layer knows by number.
inline const Guid CLSID_StdOleLink = Guid::FromText("{00000300-0000-0000-C000-000000000046}");
inline const Guid CLSID_FileMoniker = Guid::FromText("{00000303-0000-0000-C000-000000000046}");
