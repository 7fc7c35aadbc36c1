/*
 * Turns the axes settings and the aspect values into blank-separated tokens and back. The tokens
 * carry no field names, so the order of the calls is the format: a field added or moved in the
 * writer must move in the reader's branch for version 7 and later too. Older documents have a
 * second, shorter layout that is only read. Positions are passed in and returned, so the caller
 * can go on after the record.
 */
#include "document/axes_record.h"

#include "document/record_writer.h"
#include "model/axes.h"
#include "model/runtime.h"

namespace document {

std::string saveAxesRecord(const Axes& a) {
    RecordWriter w;
    if (!a.Show) {
        w.addToken("0");
        return w.take();
    }
    w.addToken("1");
    // BetterFonts closes this group of flags here, while in the layout before version 7 it is the
    // last token of the record.
    for (bool flag : {a.ShowXYPanel, a.ShowXZPanel, a.ShowYZPanel, a.ShowXYXGrid, a.ShowXYYGrid,
                      a.ShowXZXGrid, a.ShowXZZGrid, a.ShowYZYGrid, a.ShowYZZGrid, a.BetterFonts})
        w.addBoolean(flag);
    for (int32_t value : {a.LabelNumX, a.LabelNumY, a.LabelNumZ, a.XYPanelColor, a.XZPanelColor,
                          a.YZPanelColor, a.XYGridColor, a.XZGridColor, a.YZGridColor, a.XYPanelMaterial,
                          a.XZPanelMaterial, a.YZPanelMaterial, a.AxisColor, a.AxisWidth})
        w.addLong(value);
    w.addMarkedText(a.TitleX);
    w.addMarkedText(a.TitleY);
    w.addMarkedText(a.TitleZ);
    w.addBoolean(a.ShowprimaryGrid);
    w.addBoolean(a.ShowSecondaryGrid);
    w.addBoolean(a.ShowBackground);
    for (int32_t value : {a.BackStyle, a.BackColor, a.BackColor2, a.PriGridColor, a.SecGridColor})
        w.addLong(value);
    w.addBoolean(a.ShowSecondaryLabel);
    w.addBoolean(a.ShowPI);
    w.addBoolean(a.ShowShadow);
    return w.take();
}

std::size_t readAxesRecord(const TokenList& tokens, std::size_t p, int version, Axes& a) {
    a.Show = readBoolean(tokens.at(p));
    if (!a.Show) return p + 1;
    ++p;
    // The helpers share p by reference and move it past what they read, so each call must stand
    // exactly where its field stands in the text.
    auto flag = [&](bool& field) { field = readBoolean(tokens.at(p++)); };
    auto number = [&](int32_t& field) { field = readLong(tokens.at(p++)); };
    // A title's token count is not fixed, so the position comes from the reader's result instead
    // of a plain increment. A title that is not set leaves the field's old value.
    auto marked = [&](std::string& field) {
        const MarkedText m = readMarkedText(tokens, p);
        if (m.set) field = m.text;
        p = m.next;
    };
    for (bool* field : {&a.ShowXYPanel, &a.ShowXZPanel, &a.ShowYZPanel, &a.ShowXYXGrid, &a.ShowXYYGrid,
                        &a.ShowXZXGrid, &a.ShowXZZGrid, &a.ShowYZYGrid, &a.ShowYZZGrid})
        flag(*field);
    // Eleven numbers whose order is the same in both layouts; only their place differs, before the
    // titles from version 7 on and after them earlier.
    int32_t* const colours[] = {&a.XYPanelColor,    &a.XZPanelColor, &a.YZPanelColor,    &a.XYGridColor,
                                &a.XZGridColor,     &a.YZGridColor,  &a.XYPanelMaterial, &a.XZPanelMaterial,
                                &a.YZPanelMaterial, &a.AxisColor,    &a.AxisWidth};
    if (version >= 7) {
        flag(a.BetterFonts);
        for (int32_t* field : {&a.LabelNumX, &a.LabelNumY, &a.LabelNumZ}) number(*field);
        for (int32_t* field : colours) number(*field);
        marked(a.TitleX);
        marked(a.TitleY);
        marked(a.TitleZ);
        flag(a.ShowprimaryGrid);
        flag(a.ShowSecondaryGrid);
        flag(a.ShowBackground);
        for (int32_t* field : {&a.BackStyle, &a.BackColor, &a.BackColor2, &a.PriGridColor, &a.SecGridColor})
            number(*field);
        flag(a.ShowSecondaryLabel);
        flag(a.ShowPI);
        flag(a.ShowShadow);
    } else {
        // This layout has a fixed length: 1 for Show, 9 flags, 3 label counts, 3 titles, 11
        // numbers and BetterFonts make 28 tokens, so a record starting at 5 returns 33. The
        // background, primary and secondary grid, secondary label, PI and shadow settings are not
        // in it and stay as they were.
        for (int32_t* field : {&a.LabelNumX, &a.LabelNumY, &a.LabelNumZ}) number(*field);
        // Titles were single plain tokens then.
        for (std::string* field : {&a.TitleX, &a.TitleY, &a.TitleZ}) *field = tokens.at(p++);
        for (int32_t* field : colours) number(*field);
        flag(a.BetterFonts);
    }
    return p;
}

void setStartUpAxes(Axes& axes) {
    // Saved first because assigning a fresh Axes overwrites it.
    const int32_t style = axes.AxisStyle;
    axes = Axes{};
    axes.Show = true;
    axes.AxisStyle = style;
}

std::string saveAspectTail(int32_t aspectMode, const AxisTriple& ratios) {
    RecordWriter w;
    w.addLong(aspectMode);
    w.addSingle(ratios.x);
    w.addSingle(ratios.y);
    std::string text = w.take();
    // The last ratio gets its own writer so that its final character, the blank after the number,
    // can be cut without touching the separators before it.
    RecordWriter last;
    last.addSingle(ratios.z);
    text += last.text().substr(0, last.text().size() - 1);  // the document ends without a blank
    return text;
}

void readAspectTail(const TokenList& tokens, std::size_t p, int version, int32_t& aspectMode,
                    AxisTriple& ratios) {
    // A tail that is missing, or cut short, changes nothing.
    if (version != 9 || tokens.pastEnd(p + 3)) return;
    // The test above covers the last of the four tokens before anything is assigned, so mode and
    // ratios change together or not at all.
    aspectMode = readLong(tokens.at(p));
    ratios.x = readSingle(tokens.at(p + 1));
    ratios.y = readSingle(tokens.at(p + 2));
    ratios.z = readSingle(tokens.at(p + 3));
}

}  // namespace document
