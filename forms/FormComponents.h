#pragma once

// Registers the form framework's own component classes with the window
// loader: the numeric edit box (TNumEdit) and the report viewer (TppViewer).
// Part of the start-up list; calling it again does nothing.
void registerFormComponents();
