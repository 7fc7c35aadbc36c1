// The record methods of the model's classes: each is the document writer of its object.
#include "document/axes_record.h"
#include "document/document_file.h"
#include "document/records.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"

std::string Graph::Save() const {
    return document::saveGraphRecord(*this, runtime().AnimationFrameCount, runtime().AnimationFrameRate);
}

std::string Graph::SaveTable() {
    return document::saveTableRecord(*this);
}

std::string GraphSet::Save() const {
    return document::saveGraphSet(*this, runtime().AnimationFrameCount, runtime().AnimationFrameRate);
}

std::string Axes::Save() const {
    return document::saveAxesRecord(*this);
}
