// The sample documents as File > Save writes them: the recipe's graphs shown in a document of its
// kind, with the coordinate system that File > New of that kind leaves.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "sample_recipes.h"

namespace samples {

std::string sampleDocumentText(const SampleRecipe& recipe) {
    // A started program: the axes shown, the aspect settings and frame values of its start.
    RuntimeSettings settings;
    settings.DocumentKind = recipe.kind;
    settings.AnimationFrameCount = recipe.frameCount;
    settings.AnimationFrameRate = recipe.frameRate;
    settings.AspectMode = 1;
    settings.AspectRatios = AxisTriple{1.0f, 1.0f, 1.0f};
    Axes axes;
    axes.Show = true;
    axes.BetterFonts = false;
    // File > New of a 2.5D or 3D document puts the coordinate system back to its defaults.
    if (recipe.kind == 2 || recipe.kind == 3) axes.SetDefault();

    GraphSet documentGraphs;
    GraphSet shownGraphs;
    for (const auto& graph : buildGraphs(recipe)) {
        const std::string key = std::to_string(graph->ID);
        documentGraphs.FunSurfs.Add(graph, key);
        shownGraphs.FunSurfs.Add(graph, key);
    }
    const document::DocumentState state{documentGraphs, shownGraphs, axes, settings};
    return document::buildDocumentText(state);
}

std::string sampleFile(const std::string& folder, const SampleRecipe& recipe) {
    std::string relative = recipe.path;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return folder + relative;
}

int writeAllSamples(const std::string& folder) {
    int failures = 0;
    for (const SampleRecipe& recipe : sampleRecipes()) {
        const std::filesystem::path file = sampleFile(folder, recipe);
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (error || !document::writeDocumentFile(file.string(), sampleDocumentText(recipe))) {
            std::cerr << "cannot write " << file.string() << "\n";
            ++failures;
        }
    }
    return failures;
}

}  // namespace samples
