// The sample documents of the "演示" menu: the committed files are exactly what the generator writes
// from the recipes, and every one reads back as its recipe says, sampled without a fault or a notice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "document/document_file.h"
#include "model/box.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "sample_recipes.h"

namespace {

namespace fs = std::filesystem;

// The folder that holds "samples" in the repository.
std::string repositoryFolder() {
    return fs::path(ORVANTA_SAMPLES_DIR).parent_path().string();
}

std::string fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SampleDocuments, CommittedFilesAreWhatTheRecipesWrite) {
    const fs::path folder = fs::temp_directory_path() / ("orvanta_samples_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    ASSERT_EQ(samples::writeAllSamples(folder.string()), 0);
    std::set<std::string> written;
    for (const samples::SampleRecipe& recipe : samples::sampleRecipes()) {
        const std::string committed = fileBytes(samples::sampleFile(repositoryFolder(), recipe));
        const std::string regenerated = fileBytes(samples::sampleFile(folder.string(), recipe));
        ASSERT_FALSE(regenerated.empty()) << recipe.path;
        EXPECT_TRUE(committed == regenerated)
            << recipe.path << " differs from its recipe: run orvanta_make_samples";
        written.insert(fs::path(samples::sampleFile(repositoryFolder(), recipe)).lexically_normal().string());
    }
    EXPECT_EQ(written.size(), 86u);  // one file per recipe
    // No committed sample is left over without a recipe.
    for (const auto& entry : fs::recursive_directory_iterator(ORVANTA_SAMPLES_DIR)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(written.count(entry.path().lexically_normal().string()))
            << entry.path() << " has no recipe";
    }
    fs::remove_all(folder);
}

// Reads like the window does: every graph that enters the document is sampled.
class GallerySamplingHost : public document::DocumentHost {
public:
    void sampleGraph(Graph& graph) override {
        ++sampled;
        if (!graph.GetPoints()) failed.push_back(graph.ID);
    }
    int sampled = 0;
    std::vector<int32_t> failed;
};

bool finite(const Box& box) {
    for (float value : {box.MinX, box.MaxX, box.MinY, box.MaxY, box.MinZ, box.MaxZ})
        if (!std::isfinite(value)) return false;
    return true;
}

TEST(SampleDocuments, EverySampleReadsAsItsRecipeSays) {
    for (const samples::SampleRecipe& recipe : samples::sampleRecipes()) {
        SCOPED_TRACE(recipe.path);
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        platform::ScopedMessageRecorder messages;
        GallerySamplingHost host;
        document::DocumentState state{DocumentGraphs(), ShownGraphs(), SceneAxes(), runtime()};
        document::OpenDocument(samples::sampleFile(repositoryFolder(), recipe), state, host);

        const samples::GraphList expected = samples::buildGraphs(recipe);
        EXPECT_EQ(runtime().DocumentKind, recipe.kind);
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), static_cast<int32_t>(expected.size()));
        EXPECT_TRUE(host.failed.empty()) << "GetPoints failed for graph " << host.failed.front();
        int32_t position = 0;
        for (const auto& [key, graph] : DocumentGraphs().FunSurfs) {
            const Graph& want = *expected[static_cast<size_t>(position++)];
            EXPECT_EQ(graph->GraphType, want.GraphType);
            EXPECT_EQ(graph->ExpressZ, want.ExpressZ);
            EXPECT_EQ(graph->Animation, want.Animation);
            const bool sampledFamily = graph->GraphType < 4 || graph->GraphType > 6;
            if (sampledFamily) {
                EXPECT_TRUE(graph->GetPoints()) << "graph " << key;
            }
            const auto box = graph->GetBox(0);
            ASSERT_TRUE(box);
            EXPECT_TRUE(finite(*box)) << "graph " << key;
        }
        if (ShownGraphs().Animation()) {
            EXPECT_EQ(runtime().AnimationFrameCount, recipe.frameCount);
            EXPECT_EQ(runtime().AnimationFrameRate, recipe.frameRate);
        }
        for (const platform::Message& message : messages.messages()) ADD_FAILURE() << message.text;
    }
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

TEST(SampleDocuments, SurfacesShowTheirOwnColours) {
    // A tinted material (such as material 1, whose pink ambient colour swamps every colour map,
    // gradient and integral column) turns a sample into one flat shape. Every surface-like graph
    // takes the material and a fill style that a new graph's dialog offers: "Metal" (4), shaded by
    // height (3), one colour (4, the revolution, extrusion and integral dialogs) or a colour map (5).
    int surfaces = 0;
    for (const samples::SampleRecipe& recipe : samples::sampleRecipes()) {
        for (const auto& graph : samples::buildGraphs(recipe)) {
            if (graph->Material == 0) continue;  // no surface look: curves, points, vectors
            SCOPED_TRACE(std::string(recipe.path) + " graph " + std::to_string(graph->ID));
            ++surfaces;
            EXPECT_EQ(graph->Material, 4);
            const bool singleColourDialog =
                graph->GraphType == 21 || graph->GraphType == 22 || graph->GraphType == 45 ||
                graph->GraphType == 46 || graph->GraphType == 47;
            EXPECT_EQ(graph->FillStyle, graph->FillStyle == 5 ? 5 : singleColourDialog ? 4 : 3);
        }
    }
    EXPECT_GT(surfaces, 40);
}

}  // namespace
