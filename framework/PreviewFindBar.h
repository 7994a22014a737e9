#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

namespace talus::framework {

// The find line of the preview: the text, previous and next, and how many hits there are.
// Enter finds the next hit, Shift+Enter the previous one, Esc closes the line.
class PreviewFindBar : public QFrame
{
    Q_OBJECT
public:
    explicit PreviewFindBar(QWidget* parent = nullptr);

    QString text() const;
    void open(); // shows the line and puts the focus in the text, all of it selected
    void setResult(int current, int count); // current from 1; count 0 = nothing found

signals:
    void nextRequested();
    void previousRequested();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showResult();

    QLineEdit* m_text;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_close;
    QLabel* m_caption;
    QLabel* m_result;
    int m_current = 0;
    int m_count = -1; // no result shown
};

} // namespace talus::framework
