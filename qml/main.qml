import VELMO

// The document the program loads: its one window.
MainWindow {}
