/*
 * Splits a heading into words once, then paints each at the left edge of its field, read anew at
 * every paint.
 */
#include "ui/widgets/main/ColumnHeading.h"

#include <QPainter>
#include <QRegularExpression>

ColumnHeading::ColumnHeading(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    // Two blanks or more part the words: "N° Chq." is one.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    // Trimming drops the leading blank, so one is put back to keep the first word's small indent.
    m_words = text.trimmed().split(gap, Qt::SkipEmptyParts);
    if (!m_words.isEmpty() && text.startsWith(u' '))
        m_words.first().prepend(u' ');
}

void ColumnHeading::setFields(const QList<QWidget *> &fields)
{
    m_fields = fields;
    update();
}

QSize ColumnHeading::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

// The widest single word is enough, which lets the columns shrink below the width of the full
// text.
QSize ColumnHeading::minimumSizeHint() const
{
    int width = 0;
    for (const QString &word : m_words)
        width = qMax(width, fontMetrics().horizontalAdvance(word));
    return {width, fontMetrics().height()};
}

void ColumnHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    int left = 0;
    for (qsizetype i = 0; i < m_words.size(); ++i) {
        if (i < m_fields.size())
            left = m_fields.at(i)->x() - x();
        painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_words.at(i));
        // A word without a field of its own follows the previous one, a blank apart.
        left += fontMetrics().horizontalAdvance(m_words.at(i) + u' ');
    }
}
