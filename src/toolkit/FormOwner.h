#pragma once

class TForm;

// What a window asks of the application that owns it.
class FormOwner {
public:
    virtual TForm* MainForm() const = 0;
    virtual bool Terminated() const = 0;
    // Asks the message loop to end.
    virtual void Terminate() = 0;

protected:
    ~FormOwner() = default;
};
