#pragma once
// The recipes of the sample documents that the "演示" menu opens: for each document its path, its
// kind, the animation frame count and rate it is written with, and the graphs it holds with every
// setting that differs from a new graph's. The generator writes the documents from these recipes
// with the program's own document writer; the recipes are the only source of the samples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Graph;

namespace samples {

using GraphList = std::vector<std::shared_ptr<Graph>>;

struct SampleRecipe {
    const char* path;    ///< relative to the application folder, "\" separators: "\samples\2D\ellipse.orv"
    int32_t kind;        ///< document kind: 1 2D, 2 2.5D, 3 3D, 7 special graphs
    int32_t frameCount;  ///< AnimationFrameCount written with the document
    int32_t frameRate;   ///< AnimationFrameRate
    void (*build)(GraphList& graphs);  ///< appends the document's graphs in list order
};

/// Every recipe, one per sample document.
const std::vector<SampleRecipe>& sampleRecipes();

/// The recipe whose path is `path` (exactly as written), or nullptr.
const SampleRecipe* findRecipe(const std::string& path);

/// The recipe's graphs, numbered 1, 2, ... in list order.
GraphList buildGraphs(const SampleRecipe& recipe);

/// The whole document text of a recipe, as File > Save would write it after File > New of the
/// recipe's kind and the creation of its graphs.
std::string sampleDocumentText(const SampleRecipe& recipe);

/// The recipe's file below the folder that holds "samples": `folder` + the path with "/" separators.
std::string sampleFile(const std::string& folder, const SampleRecipe& recipe);

/// Writes every sample below `folder` (the folder that holds "samples"), creating the sample
/// folders. Returns the number of documents that could not be written (each is reported).
int writeAllSamples(const std::string& folder);

}  // namespace samples
