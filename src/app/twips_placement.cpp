/*
 * Converts each of the four twip values to pixels separately, as whole numbers, before setting the
 * widget's geometry.
 */
#include "app/twips_placement.h"

#include <QWidget>

#include "app/pane_layout.h"

namespace app {

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(static_cast<int>(twipsToPixels(left)), static_cast<int>(twipsToPixels(top)),
                        static_cast<int>(twipsToPixels(width)), static_cast<int>(twipsToPixels(height)));
}

}  // namespace app
