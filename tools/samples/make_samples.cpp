// orvanta_make_samples FOLDER: writes the sample documents of the "演示" menu from their recipes
// below FOLDER (the folder that holds "samples"; the repository's top folder for the committed
// samples).

#include <iostream>

#include "sample_recipes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: orvanta_make_samples FOLDER\n";
        return 2;
    }
    const int failures = samples::writeAllSamples(argv[1]);
    std::cout << samples::sampleRecipes().size() - failures << " sample documents written below " << argv[1]
              << "\n";
    return failures == 0 ? 0 : 1;
}
