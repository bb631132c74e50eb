#include <string>
#include <vector>

#include "frame/ZNKMAIN.hpp"
#include "platform/Platform.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int k = 1; k < argc; ++k) args.emplace_back(argv[k]);
    return znk::runKernel(znk::hostPlatform(), args);
}
