#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class ShellServices;

// The About box: the program's title and version, the maker, the running operating system, and a
// button that starts the system's information tool. Modal; a new box for every use.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // windowsVersionText: the operating system's name the window read when it opened.
    AboutBox(ShellServices& shell, const QString& windowsVersionText, QWidget* parent = nullptr);

    // Shows a new box and returns when it is closed.
    static void showModal(QWidget* parent, ShellServices& shell, const QString& windowsVersionText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void fillTexts(const QString& windowsVersionText);
    void placeControls();
    void startSystemInformation();

    ShellServices& m_shell;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_address = nullptr;
    QLabel* m_system = nullptr;
    QWidget* m_lineDark = nullptr;
    QWidget* m_lineLight = nullptr;
    QLabel* m_disclaimer = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_sysInfo = nullptr;
};
