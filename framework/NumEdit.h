#pragma once

#include "framework/NumEditText.h"

#include <QLineEdit>

namespace talus::framework {

// A single-line edit for numbers: filters the typed keys so the text stays a number with at
// most decimals() decimals, shows the value formatted while it does not have the focus, and
// checks minValue()..maxValue() when the focus leaves it. Separators follow the default locale.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double value READ value WRITE setValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    int decimals() const { return m_decimals; }
    // Rewrites the text from the current value with the new count of decimals (0 to 255).
    void setDecimals(int decimals);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    // Left, right or centred; selects all when focused.
    void setAlignment(Qt::Alignment alignment);

    // The text read as a number; 0 for an empty text or a lone "-".
    double value() const;
    // The text becomes the value with decimals() decimals and no thousands separators.
    void setValue(double value);

    // What the control shows while it does not have the focus.
    QString formattedText() const;
    // The separators in force (those of the default locale).
    static numedit::Separators separators();

signals:
    // OnEnter and OnExit: the focus moved into or out of the field (not window switches).
    void entered();
    void exited();
    // OnKeyDown: every key before any filtering; setting the key to 0 consumes it.
    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    // OnKeyPress: the typed character before filtering; may change or cancel (null) it.
    void keyPressed(QChar& key);
    // OnOutOfRange: the range check failed; without a receiver the check beeps.
    void outOfRange();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool checkRange();
    void typeKey(QChar key);
    void selectAllIfFocused();

    int m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;
    // The field holds the focus as far as enter and exit go (a window switch keeps it).
    bool m_fieldFocused = false;
    bool m_reclaimingFocus = false;
    bool m_selectOnMousePress = false;
};

} // namespace talus::framework
