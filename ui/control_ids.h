#pragma once
// The main window's control ids, named as the window names of its controls.
// Apart from the frame so that its pages can take their ids without knowing
// the frame that holds them.

struct ControlIds {
    // Window ids, drawn one after the other while static data is set up.
    static const long ID_NOTEBOOK1;
    static const long ID_PANEL1;
    static const long ID_STATICBOX4;
    static const long ID_STATICTEXT1;
    static const long ID_TEXTCTRL1;
    static const long ID_STATICTEXT2;
    static const long ID_TEXTCTRL2;
    static const long ID_STATICTEXT3;
    static const long ID_CHOICE1;
    static const long ID_BITMAPBUTTON1;
    static const long ID_CHECKBOX1;
    static const long ID_CHECKBOX2;
    static const long ID_BUTTON1;
    static const long ID_BUTTON2;
    static const long ID_STATICTEXT4;
    static const long ID_BITMAPBUTTON2;
    static const long ID_STATICTEXT12;
    static const long ID_BUTTON3;
    static const long ID_PANEL2;
    static const long ID_GRID1;
    static const long ID_STATICTEXT13;
    static const long ID_STATICTEXT7;
    static const long ID_STATICTEXT6;
    static const long ID_BUTTON4;
    static const long ID_PANEL3;
    static const long ID_STATICBOX2;
    static const long ID_STATICBOX3;
    static const long ID_STATICBOX1;
    static const long ID_CHOICE2;
    static const long ID_STATICTEXT5;
    static const long ID_CHECKBOX4;
    static const long ID_BUTTON5;
    static const long ID_CHECKBOX3;
    static const long ID_CHECKBOX5;
    static const long ID_CHECKBOX6;
    static const long ID_STATICTEXT8;
    static const long ID_CHECKBOX7;
    static const long ID_PANEL4;
    static const long ID_HTMLWINDOW1;
    static const long ID_STATUSBAR1;
    static const long ID_CHECKBOX8;  // drawn after the others, which keep their numbers
};
