#ifndef OX_CONVERT_SCENEGRAPH_OXSCENEFILEREADING_H
#define OX_CONVERT_SCENEGRAPH_OXSCENEFILEREADING_H

#include <osg/Node>
#include <osg/ref_ptr>
#include <string>

/// The scene graph of the file at `path`, read by the scene graph library's
/// plug-in for its extension with the registry's options; null when none
/// reads it, and null with a message when its plug-in throws. Read in the
/// "C" locale: some plug-ins (OBJ's) read their numbers with the C library,
/// which under a user's comma locale cut 0.5 to 0.
osg::ref_ptr<osg::Node> oxReadSceneFile(std::string const& path);

#endif
