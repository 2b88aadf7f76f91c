#include "ColourSwatch.h"

#include "AccessibleFactory.h"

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
        if (kind == QAccessible::Value || kind == QAccessible::Description)
            return static_cast<const ColourSwatch *>(widget())->ColourInWords();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface *MakeSwatchAccessible(ColourSwatch *swatch)
{
    return new SwatchAccessible(swatch);
}

struct Hue
{
    int below; // degrees
    const char16_t *name;
};

// The hue circle cut where French speakers change words.
constexpr Hue Hues[] = {{15, u"rouge"},   {45, u"orange"},     {70, u"jaune"},
                        {160, u"vert"},   {195, u"turquoise"}, {255, u"bleu"},
                        {285, u"violet"}, {335, u"magenta"},   {361, u"rouge"}};

QString HueName(int hue)
{
    for (const Hue &range : Hues) {
        if (hue < range.below)
            return QString::fromUtf16(range.name);
    }
    return QStringLiteral("rouge");
}

} // namespace

ColourSwatch::ColourSwatch(const QString &name, QWidget *parent) : RaisedPanel(name, parent)
{
    InstallAccessibleFactory<ColourSwatch, MakeSwatchAccessible>();
    setAutoFillBackground(true);
}

void ColourSwatch::SetColour(const QColor &newColour)
{
    colour = newColour.toRgb();
    QPalette swatch = palette();
    swatch.setColor(QPalette::Window, colour);
    setPalette(swatch);
    QAccessibleValueChangeEvent changed(this, ColourInWords());
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
}

QString ColourSwatch::ColourInWords() const
{
    return QStringLiteral("%1 (%2)").arg(ColourName(colour), colour.name().toUpper());
}

// Lightness and saturation as HSL gives them, in percent: below 12 % light everything is black,
// above 94 % white, and under 15 % saturation a grey.
QString ColourName(const QColor &colour)
{
    const QColor hsl = colour.toHsl();
    const int lightness = hsl.lightness() * 100 / 255;
    const int saturation = hsl.hslSaturation() * 100 / 255;
    if (lightness < 12)
        return QStringLiteral("noir");
    if (lightness > 94)
        return QStringLiteral("blanc");
    const bool light = lightness > 70;
    const bool dark = lightness < 30;
    if (saturation < 15)
        return light   ? QStringLiteral("gris clair")
                : dark ? QString::fromUtf16(u"gris fonc\u00E9")
                       : QStringLiteral("gris");
    const QString hue = HueName(hsl.hslHue());
    if (light && (hue == u"rouge" || hue == u"magenta"))
        return QStringLiteral("rose");
    if (hue == u"orange" && lightness < 45)
        return QStringLiteral("marron");
    if (light)
        return hue + QStringLiteral(" clair");
    if (dark)
        return hue + QString::fromUtf16(u" fonc\u00E9");
    return hue;
}
