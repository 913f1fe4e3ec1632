#pragma once
// Printing and print preview: one page with the board picture and its status line, scaled to
// the printable area.

class QPrinter;

namespace quelda {

class CClientView;

void printBoard(CClientView& view, QPrinter& printer);

} // namespace quelda
