/*
 * Draws the toolbar pictures at run time instead of loading image files. A button's key is looked
 * up in a fixed table that gives a short sign and a tile colour, and the sign is then painted in
 * white on a rounded tile. Each request paints the tile at two sizes and packs both into one icon.
 * Nothing but the table is kept between calls, so asking twice for a key paints twice.
 */
#include "app/toolbar_icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace app {

namespace {

// The sign points at a string literal, so the struct owns nothing and can be copied freely.
struct IconSpec {
    const char* sign;  // UTF-8, one to three characters
    QRgb colour;       // tile colour
};

const QHash<QString, IconSpec>& iconSpecs() {
    // One colour per group of buttons. The leading ff is the alpha byte, which makes the tile
    // opaque.
    constexpr QRgb file = 0xff3b6ea5, edit = 0xff6d6d6d, help = 0xff2e8b57, anim = 0xffb5651d,
                   player = 0xff8b3a62, draw2 = 0xff1f77b4, draw25 = 0xff9467bd, draw3 = 0xffd62728,
                   special = 0xff17becf, table = 0xff7f7f00, analysis = 0xff2ca02c, view = 0xff505a8c,
                   model = 0xff8c564b;
    // Built on the first call and kept until the program ends, so the returned reference and
    // iterators into it stay valid.
    static const QHash<QString, IconSpec> specs = {
        {"barNew2D", {"2D", file}},
        {"barNew25D", {"2½", file}},
        {"barNew3D", {"3D", file}},
        {"barNewSpe", {"S", file}},
        {"barOpen", {"开", file}},
        {"barSave", {"存", file}},
        {"barSaveAs", {"另", file}},
        {"barPrint", {"印", file}},
        {"barCut", {"✂", edit}},
        {"barCopy", {"复", edit}},
        {"barCopyAs", {"图", edit}},
        {"barPaste", {"贴", edit}},
        {"varDel", {"✕", edit}},
        {"barHelp", {"?", help}},
        {"barAnimPoints", {"•", anim}},
        {"barAnim2DCart", {"2x", anim}},
        {"barAnim2DPolar", {"2θ", anim}},
        {"barAnim25DCart", {"½x", anim}},
        {"barAnim25DPolar", {"½θ", anim}},
        {"barAnim3DCart", {"3x", anim}},
        {"barAnim3DCyl", {"3c", anim}},
        {"barAnim3DSph", {"3s", anim}},
        {"barAnimStart", {"▶", player}},
        {"barAnimPause", {"❚❚", player}},
        {"barAnimStop", {"■", player}},
        {"barAnimFirst", {"|‹", player}},
        {"barAnimPre", {"‹", player}},
        {"barAnimNext", {"›", player}},
        {"barAnimLast", {"›|", player}},
        {"barAnimNormal", {"»", player}},
        {"barAnimRev", {"«", player}},
        {"barAnimNormalRepeat", {"↻", player}},
        {"barAnimRevRepeat", {"⇄", player}},
        {"barPoints", {"•", draw2}},
        {"barFun2DCart", {"xy", draw2}},
        {"barFun2DPolar", {"rθ", draw2}},
        {"barFun25DCart", {"½x", draw25}},
        {"barFun25DPolar", {"½θ", draw25}},
        {"barFun3DCart", {"xyz", draw3}},
        {"barFun3DCyl", {"cyl", draw3}},
        {"barFun3DSph", {"sph", draw3}},
        {"barColormap", {"色", special}},
        {"barContour", {"等", special}},
        {"barVectorPlot", {"→", special}},
        {"barTab2", {"T2", table}},
        {"barTab25", {"T½", table}},
        {"barTab3", {"T3", table}},
        {"barInter", {"∩", analysis}},
        {"barLimit", {"lim", analysis}},
        {"barODE", {"y'", analysis}},
        {"barSeries", {"Σ", analysis}},
        {"barStep", {"┘┐", analysis}},
        {"barStem", {"┴", analysis}},
        {"barSurByRot", {"⟳", draw3}},
        {"barVect", {"→", draw3}},
        {"barVectOp", {"⊕", draw3}},
        {"barCoord", {"⊥", view}},
        {"barLight", {"☀", view}},
        {"barViewFront", {"前", view}},
        {"barViewRight", {"右", view}},
        {"barViewTop", {"俯", view}},
        {"barViewISO", {"ISO", view}},
        {"barViewOrtho", {"正", view}},
        {"barViewPer", {"透", view}},
        {"barMove", {"✥", view}},
        {"barZoom", {"±", view}},
        {"barZoomAll", {"▣", view}},
        {"barRotX", {"Rx", view}},
        {"barRotY", {"Ry", view}},
        {"barRotZ", {"Rz", view}},
        {"barTrackBall", {"◎", view}},
        {"barModelPoint", {"⁙", model}},
        {"barModelGrid", {"#", model}},
        {"barModelSur", {"▦", model}},
        {"bar3DFlat", {"刻", model}},
        {"bar3DSmooth", {"平", model}},
        {"bar3DSmoothest", {"光", model}},
    };
    return specs;
}

QPixmap drawTile(const QString& sign, QColor colour, int size) {
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; clearing it also leaves the corners outside the rounded
    // tile see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(130));
    painter.setBrush(colour);
    // The half-pixel inset centres the one-pixel outline on the edge pixels. At size 16 the
    // rectangle runs from 0.5 to 15.5, so the outline is neither cut off nor blurred over two
    // pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), 3, 3);
    QFont font;
    font.setFamilies({"DejaVu Sans", "WenQuanYi Micro Hei"});
    font.setBold(true);
    // Longer signs get smaller letters so that they fit the tile. In whole-number arithmetic a
    // 16-pixel tile gives 10 pixels for one character, 8 for two and 5 for three; a 32-pixel tile
    // gives 21, 16 and 11. An empty sign takes the one-character size and draws nothing.
    font.setPixelSize(sign.size() >= 3 ? size * 4 / 11 : (sign.size() == 2 ? size / 2 : size * 2 / 3));
    painter.setFont(font);
    // The pen held the darker outline colour until here; text is drawn with the pen, so it must
    // change first.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, sign);
    return pixmap;
}

}  // namespace

QIcon toolbarIcon(const QString& key) {
    // For a key that is not in the table both lines below fall back, giving a grey tile without a
    // sign.
    const auto it = iconSpecs().find(key);
    const QString sign = it == iconSpecs().end() ? QString() : QString::fromUtf8(it->sign);
    const QColor colour = it == iconSpecs().end() ? QColor(Qt::gray) : QColor::fromRgb(it->colour);
    QIcon icon;
    // Each size is painted on its own rather than scaled, which keeps the outline and letters
    // sharp at both.
    icon.addPixmap(drawTile(sign, colour, 16));
    icon.addPixmap(drawTile(sign, colour, 32));
    return icon;
}

}  // namespace app
