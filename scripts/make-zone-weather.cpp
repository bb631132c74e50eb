// Writes the climate-zone weather file of one zone from an EPW file:
//   make-zone-weather <zone 1-16> <input.epw> <output zone<N>.txh>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "ZONEWEATHER.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-zone-weather <zone 1-16> <input.epw> <output.txh>\n";
        return 2;
    }
    int zone = 0;
    try {
        // An argument stoi cannot read, or one beyond int, is passed on as zone 0; stoi stops at
        // the first non-digit, so "12a" reads as 12.
        zone = std::stoi(argv[1]);
    } catch (...) {
        zone = 0;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[2] << "\n";
        return 1;
    }
    // Binary mode reads the file byte for byte, line endings included, into one string.
    const std::string epw(std::istreambuf_iterator<char>(in), {});
    std::string error;
    const auto text = znk::ZONEWEATHER_FROM_EPW(epw, zone, error);
    if (!text) {
        std::cerr << argv[2] << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(argv[3], std::ios::binary);
    out << *text;
    out.close();
    // Checked after close, so a failed open, write or final flush all end with status 1.
    if (!out) {
        std::cerr << "cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
