#pragma once
// A document state of its own and a host that records what the reader asks of the window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"

namespace document_test {

class RecordingHost : public document::DocumentHost {
public:
    void deleteAllGraphs(document::DocumentState& state) override {
        DocumentHost::deleteAllGraphs(state);
        rows.clear();
        ++deletions;
    }
    void setDocumentKind(int32_t kind) override { commandSets.push_back(kind); }
    void showAnimationSettings(int32_t count, int32_t rate) override { dialogShows.push_back({count, rate}); }
    void sampleGraph(Graph& graph) override { sampledIDs.push_back(graph.ID); }
    void addGraphRow(const std::string& caption) override { rows.push_back(caption); }
    void checkAllRows() override { ++rowChecks; }
    void startAnimatedDocument() override { ++animationStarts; }
    void fitView() override { ++fits; }

    int deletions = 0;
    int rowChecks = 0;
    int animationStarts = 0;
    int fits = 0;
    std::vector<int32_t> commandSets;
    std::vector<std::pair<int32_t, int32_t>> dialogShows;
    std::vector<int32_t> sampledIDs;
    std::vector<std::string> rows;
};

/// A program state of its own, at the start-up values (axes shown).
struct DocumentWorld {
    DocumentWorld() { axes.Show = true; }
    GraphSet documentGraphs;
    GraphSet shownGraphs;
    Axes axes;
    RuntimeSettings settings;
    RecordingHost host;
    document::DocumentState state{documentGraphs, shownGraphs, axes, settings};

    /// Adds a graph to both sets, as a created and checked graph is.
    void add(std::shared_ptr<Graph> graph) {
        documentGraphs.FunSurfs.Add(graph, std::to_string(graph->ID));
        shownGraphs.FunSurfs.Add(graph, std::to_string(graph->ID));
        settings.GraphIDCounter = std::max(settings.GraphIDCounter, graph->ID);
    }
    void load(const std::string& text) { document::loadDocumentText(text, state, host); }
    std::string save() const { return document::buildDocumentText(state); }

    /// The sets, the list and the counter agree: same members in the same order, keys are the IDs,
    /// one row per graph, the counter at least every ID.
    void expectConsistent() const {
        ASSERT_EQ(documentGraphs.FunSurfs.Count(), shownGraphs.FunSurfs.Count());
        ASSERT_EQ(static_cast<std::size_t>(documentGraphs.FunSurfs.Count()), host.rows.size());
        auto shown = shownGraphs.FunSurfs.begin();
        for (const auto& [key, graph] : documentGraphs.FunSurfs) {
            EXPECT_EQ(key, std::to_string(graph->ID));
            EXPECT_EQ(shown->second, graph);
            EXPECT_GE(settings.GraphIDCounter, graph->ID);
            ++shown;
        }
    }
};

}  // namespace document_test
