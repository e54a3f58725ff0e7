/*
 * Makes QUENLIT_EXPORT export symbols when QUENLIT_BUILD is defined, and import them otherwise.
 */
#pragma once
#include <QtGlobal>

#if defined(QUENLIT_BUILD)
#define QUENLIT_EXPORT Q_DECL_EXPORT
#else
#define QUENLIT_EXPORT Q_DECL_IMPORT
#endif
