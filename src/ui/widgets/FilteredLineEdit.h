#pragma once

#include <QLineEdit>

#include <functional>

// A line edit whose typed keys and pastes are put to a decision of the window logic before
// they go in: the filter gets the inserted text and the text the field would then hold.
// A refused paste is refused whole. Backspace, deletions and moves always pass.
class FilteredLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Filter = std::function<bool(const QString &inserted, const QString &result)>;

    explicit FilteredLineEdit(const QString &objectName, QWidget *parent = nullptr);

    void setFilter(Filter filter) { m_filter = std::move(filter); }
    // An amount field: the keypad's decimal key types the point.
    void setKeypadPoint(bool on) { m_keypadPoint = on; }
    // Sets the text unless it already stands, so the cursor stays where the user left it.
    void showText(const QString &text);

Q_SIGNALS:
    void entered();
    void clicked();
    void keyReleased();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool allows(const QString &inserted) const;

    Filter m_filter;
    bool m_keypadPoint = false;
};
