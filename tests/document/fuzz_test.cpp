// Mutated documents, from a fixed seed: the reader must neither crash nor hang, and the graph sets,
// the list rows and the counter must agree after every input.

#include <gtest/gtest.h>

#include <random>

#include "document/container.h"
#include "document/document_fixture.h"
#include "document/graph_fixtures.h"
#include "platform/messages.h"

namespace document {
namespace {

using document_test::DocumentWorld;

std::vector<std::string> seedDocuments() {
    std::vector<std::string> seeds;
    {
        DocumentWorld world;
        world.settings.DocumentKind = 3;
        int32_t id = 1;
        for (int32_t type : {0, 2, 8, 12, 20, 23, 31, 36, 45, 46, 47})
            world.add(document_test::makeFunctionGraph(type, id++, type == 8));
        world.add(document_test::makeTableGraph(6, id++, 2, 3));
        world.axes.TitleY = "two words";
        seeds.push_back(world.save());
    }
    seeds.push_back(
        "S31 1 2 5 name 3 x y z 3 3 0 1 0 1 0 0 0 0 1 1 3 3 0 1 0 0 2 0 0 0 0 0 0 0 1 0 0 0 1 0 0 0 0 "
        "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    seeds.push_back(
        "S71 1 5 1 @a b@ 0 0 0 0 1 2 3 0 1 1 1 2 0 65280 1 1 1 0 0 1 1 1 1 1 1 1 1 1 2 2 2 1 2 3 4 5 6 "
        "4 4 4 0 1 @X@ @Y @ @Z@ 1 1 1 2 3 4 5 6 1 1 1 1 1 1 1");
    return seeds;
}

std::string mutate(std::string text, std::mt19937& random) {
    auto pick = [&](std::size_t n) {
        return n == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    static const char* const tokens[] = {"-1",  "0",   "1",   "2147483647", "-2147483648", "1E40", "@",
                                         "@@",  "@a",  "b@",  "99",         "4",           "6",    "31",
                                         "201", "51",  "102", "32",         "True",        "",     "\t",
                                         "S91", "S21", "1.5", "NaN",        "-0",          "1e-50"};
    const int steps = 1 + static_cast<int>(pick(6));
    for (int step = 0; step < steps; ++step) {
        switch (pick(6)) {
            case 0:  // change one byte
                if (!text.empty()) text[pick(text.size())] = static_cast<char>(pick(256));
                break;
            case 1: {  // put a telling token at a blank
                const std::size_t blank = text.find(' ', pick(text.size()));
                if (blank != std::string::npos)
                    text.insert(blank + 1, std::string(tokens[pick(std::size(tokens))]) + " ");
                break;
            }
            case 2: {  // replace the token after a blank
                const std::size_t blank = text.find(' ', pick(text.size()));
                if (blank == std::string::npos) break;
                const std::size_t end = text.find(' ', blank + 1);
                text.replace(blank + 1, (end == std::string::npos ? text.size() : end) - blank - 1,
                             tokens[pick(std::size(tokens))]);
                break;
            }
            case 3:  // cut the text short
                text.resize(pick(text.size() + 1));
                break;
            case 4: {  // delete a stretch
                const std::size_t from = pick(text.size());
                text.erase(from, pick(40));
                break;
            }
            default: {  // repeat a stretch
                const std::size_t from = pick(text.size());
                text.insert(pick(text.size()), text.substr(from, pick(300)));
                break;
            }
        }
    }
    return text;
}

TEST(DocumentFuzz, MutatedDocumentsKeepTheStateConsistent) {
    std::mt19937 random(20261214);
    const auto seeds = seedDocuments();
    for (int round = 0; round < 1200; ++round) {
        const std::string text = mutate(seeds[round % seeds.size()], random);
        platform::ScopedMessageRecorder quiet;  // a damaged or refused text says so
        DocumentWorld world;
        world.load(text);
        world.expectConsistent();
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "round " << round << ": " << text.substr(0, 200);
            return;
        }
        // Whatever was read can be written and read back. A value that is not finite is written as
        // an empty token, which reads 0, so the text settles after the second writing.
        DocumentWorld again;
        again.load(world.save());
        const std::string saved = again.save();
        DocumentWorld third;
        third.load(saved);
        EXPECT_EQ(third.save(), saved) << "round " << round;
    }
}

TEST(DocumentFuzz, MutatedContainersNeverReadPastTheirBytes) {
    std::mt19937 random(7);
    const std::string bytes = *encodeContainer(seedDocuments()[0]);
    for (int round = 0; round < 300; ++round) {
        std::string mutated = bytes;
        for (int i = 0; i < 4; ++i) mutated[random() % 6] = static_cast<char>(random());
        mutated.resize(random() % (mutated.size() + 1));
        const auto text = decodeContainer(mutated);
        if (text) {
            EXPECT_LE(text->size(), 3 * mutated.size());
        }
    }
}

}  // namespace
}  // namespace document
