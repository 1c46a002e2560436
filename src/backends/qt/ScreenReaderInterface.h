#pragma once
#include <QAccessibleWidget>

class ScreenReaderFacts;

// The interface Qt's accessibility bridge sees for a toolkit control that
// is a plain QWidget: the roles, states and text its ScreenReaderFacts
// gives, and the text interface for controls with a line of text.
class ScreenReaderInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ScreenReaderInterface(QWidget* widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface, over the control's name: one line of text
    // that cannot be selected or edited.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ScreenReaderFacts* Control() const;
    QString Line() const { return text(QAccessible::Name); }
};

// Makes Qt use ScreenReaderInterface for every ScreenReaderFacts. Call once the
// QApplication exists, so that it is asked before Qt's own widget factory.
void InstallScreenReaderInterfaces();
