#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// A heading over several fields of a grid, written as one text whose runs of blanks placed
// its words over their fields at the widths they were designed for (the date, cheque number
// and label heading, say). Each word is drawn at the left edge of its own field instead, so
// the heading stays over the fields whatever their widths, on one row or wrapped.
class ColumnHeading : public QWidget
{
public:
    ColumnHeading(const QString &text, QWidget *parent);

    QString text() const { return m_text; }
    // The fields under the words, left to right, siblings of the heading.
    void setFields(const QList<QWidget *> &fields);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QStringList m_words; // the first keeps its leading blank
    QList<QWidget *> m_fields;
};
