// The Wine tests' fixture, as CTest runs it around them:
//   wine_fixture make   makes the shared prefix anew (and says how long that took)
//   wine_fixture end    ends every Wine process of the prefix and removes it
#include "wine_prefix.h"

#include <cstring>
#include <iostream>

int main(int argc, char* argv[])
{
    const WinePrefix prefix;
    try {
        if (argc == 2 && std::strcmp(argv[1], "make") == 0) {
            const auto took = prefix.Make();
            std::cout << "Wine prefix made in " << took.count() << " ms: " << prefix.Path().string() << "\n";
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "end") == 0) {
            prefix.Remove();
            return 0;
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: " << argv[0] << " make|end\n";
    return 2;
}
