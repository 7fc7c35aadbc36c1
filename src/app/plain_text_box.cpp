#include "app/plain_text_box.h"

#include <QMimeData>

#include "app/error_guard.h"

namespace {

// Whether `source` holds anything to paste: it exists and offers at least one format.
bool holdsData(const QMimeData* source) {
    return source != nullptr && !source->formats().isEmpty();
}

}  // namespace

bool PlainTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return holdsData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
    // The Qt 6.4 text box ends the program on data that offers no format at all.
    if (!holdsData(source)) return;
    app::guarded([&] { QPlainTextEdit::insertFromMimeData(source); });
}
