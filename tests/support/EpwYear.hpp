#pragma once
// A whole EPW year read on its own, independently of the kernel's reader: the
// site from the LOCATION line, then per hour the dry bulb (C), global, direct
// normal and diffuse horizontal irradiance (Wh/sq m) and the wind speed (m/s).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace znk::test {

struct EpwYear {
    double lat = 0, lon = 0;
    int tz = 0;
    std::vector<double> tdb, ghi, dni, dhi, wind;
};

inline EpwYear readEpwYear(const std::string& path) {
    EpwYear y;
    std::ifstream in(path);
    std::string line;
    int row = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) f.push_back(cell);
        if (++row == 1) {
            y.lat = std::stod(f.at(6));
            y.lon = std::stod(f.at(7));
            y.tz = int(std::stod(f.at(8)));
        }
        if (row <= 8) continue;
        y.tdb.push_back(std::stod(f.at(6)));
        y.ghi.push_back(std::stod(f.at(13)));
        y.dni.push_back(std::stod(f.at(14)));
        y.dhi.push_back(std::stod(f.at(15)));
        y.wind.push_back(std::stod(f.at(21)));
    }
    return y;
}

}  // namespace znk::test
