/*
 * Paints a panel in one colour and speaks that colour to assistive tools. SetColour stores the
 * colour, fills the background through the palette, then announces the change; a tool that queries
 * the panel gets its text from ColourInWords, through SwatchAccessible.
 */
#include "ColourSwatch.h"

#include "AccessibleFactory.h"
#include "ColourName.h"
#include "RgbColour.h"
#include "Windows1252Text.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The colour read aloud: as the value of the panel and as its description, which is what
// screen readers on Linux read of an object that is not a control.
class SwatchAccessible : public QAccessibleWidget
{
public:
    explicit SwatchAccessible(ColourSwatch *swatch) : QAccessibleWidget(swatch, QAccessible::Pane)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        // The cast holds because the constructor accepts only a ColourSwatch.
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return static_cast<const ColourSwatch *>(widget())->ColourInWords();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *MakeSwatchAccessible(ColourSwatch *swatch)
{
    return new SwatchAccessible(swatch);
}

} // namespace

ColourSwatch::ColourSwatch(const QString &name, QWidget *parent) : RaisedPanel(name, parent)
{
    InstallAccessibleFactory<ColourSwatch, MakeSwatchAccessible>();
    setAutoFillBackground(true);
}

void ColourSwatch::SetColour(const QColor &newColour)
{
    // Stored before the events below, whose text ColourInWords builds from this member.
    colour = newColour.toRgb();
    QPalette swatch = palette();
    swatch.setColor(QPalette::Window, colour);
    setPalette(swatch);
    QAccessibleValueChangeEvent changed(this, ColourInWords());
    QAccessible::updateAccessibility(&changed);
    // The same words serve as value and description, so each needs its own change event.
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

QString ColourSwatch::ColourInWords() const
{
    // QColor::name() gives lower-case digits: #ffff00 becomes #FFFF00.
    return QStringLiteral("%1 (%2)").arg(ColourName(colour), colour.name().toUpper());
}

QString ColourName(const QColor &colour)
{
    // ToRgb's result type selects the core's overload, so this does not call itself.
    return FromWindows1252(::ColourName(ToRgb(colour)));
}
