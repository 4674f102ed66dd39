#pragma once

#include <QProxyStyle>

// The desktop's own style, with the images that every menu bar builds but seldom shows read
// at their first paint. Qt reads one of its own PNG images only after loading every
// image-format plug-in installed (it asks each whether it reads PNG before its built-in
// reader): the extension button of a menu bar, shown only when its menus do not fit, would
// otherwise map them all, and the libraries under them, at the main window's construction.
class ProgramStyle : public QProxyStyle
{
public:
    ProgramStyle();

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
