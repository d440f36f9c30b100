#pragma once

#include <QRectF>

class QWidget;

// A window's outer placement (frame, caption and menu included) in twips, as
// the design reads and sets a form's Left, Top, Width and Height.
QRectF FormRect(const QWidget* window);
void SetFormLeft(QWidget* window, double left);
void SetFormTop(QWidget* window, double top);
void SetFormWidth(QWidget* window, double width);
void SetFormHeight(QWidget* window, double height);
void SetFormRect(QWidget* window, const QRectF& rect);
